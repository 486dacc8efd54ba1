#include "hom/root/hom_framework.h"

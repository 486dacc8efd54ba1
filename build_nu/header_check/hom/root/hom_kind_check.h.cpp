#include "hom/root/hom_kind_check.h"

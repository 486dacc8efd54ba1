#include "hom/overlay/hom_shadow.h"

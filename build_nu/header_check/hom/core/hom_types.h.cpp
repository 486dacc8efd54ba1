#include "hom/core/hom_types.h"

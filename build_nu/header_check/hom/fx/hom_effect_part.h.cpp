#include "hom/fx/hom_effect_part.h"

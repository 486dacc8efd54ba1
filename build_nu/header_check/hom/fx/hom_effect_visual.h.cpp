#include "hom/fx/hom_effect_visual.h"

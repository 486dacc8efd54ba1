#include "hom/fx/hom_fx_effects.h"

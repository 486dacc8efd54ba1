#include "hom/fx/hom_effect_factory.h"

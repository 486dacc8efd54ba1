#include "hom/fx/hom_map_fx.h"

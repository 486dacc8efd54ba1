#include "hom/fx/hom_complex_gears.h"

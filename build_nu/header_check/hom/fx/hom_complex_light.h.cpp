#include "hom/fx/hom_complex_light.h"

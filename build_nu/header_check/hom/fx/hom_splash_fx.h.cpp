#include "hom/fx/hom_splash_fx.h"

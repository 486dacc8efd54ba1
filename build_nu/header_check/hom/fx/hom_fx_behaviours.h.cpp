#include "hom/fx/hom_fx_behaviours.h"

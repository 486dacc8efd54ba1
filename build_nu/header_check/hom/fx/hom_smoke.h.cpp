#include "hom/fx/hom_smoke.h"

#include "hom/fx/hom_environment.h"

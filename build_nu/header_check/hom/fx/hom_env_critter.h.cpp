#include "hom/fx/hom_env_critter.h"

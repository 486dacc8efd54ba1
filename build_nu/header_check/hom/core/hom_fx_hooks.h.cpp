#include "hom/core/hom_fx_hooks.h"

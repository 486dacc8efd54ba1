#include "hom/core/hom_state_hooks.h"

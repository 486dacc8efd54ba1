#include "hom/core/hom_action_hooks.h"

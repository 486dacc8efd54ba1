#include "hom/core/hom_overlay_hooks.h"

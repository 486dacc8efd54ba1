#include "hom/core/hom_minigame_hooks.h"

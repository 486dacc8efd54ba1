#include "hom/minigame/hom_minigame_registry.h"

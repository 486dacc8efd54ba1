#include "hom/minigame/hom_minigame_overlay.h"

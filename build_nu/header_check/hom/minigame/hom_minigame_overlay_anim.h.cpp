#include "hom/minigame/hom_minigame_overlay_anim.h"

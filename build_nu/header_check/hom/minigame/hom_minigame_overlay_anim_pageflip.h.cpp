#include "hom/minigame/hom_minigame_overlay_anim_pageflip.h"

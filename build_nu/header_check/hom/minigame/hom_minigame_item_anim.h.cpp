#include "hom/minigame/hom_minigame_item_anim.h"

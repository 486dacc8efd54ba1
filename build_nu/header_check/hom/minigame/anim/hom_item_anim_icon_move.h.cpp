#include "hom/minigame/anim/hom_item_anim_icon_move.h"

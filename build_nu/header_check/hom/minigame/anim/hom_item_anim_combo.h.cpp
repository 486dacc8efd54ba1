#include "hom/minigame/anim/hom_item_anim_combo.h"

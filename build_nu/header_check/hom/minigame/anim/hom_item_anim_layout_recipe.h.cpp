#include "hom/minigame/anim/hom_item_anim_layout_recipe.h"

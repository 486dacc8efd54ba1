#include "hom/play/item/hom_item_anim_sprite.h"

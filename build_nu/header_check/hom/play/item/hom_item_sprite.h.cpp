#include "hom/play/item/hom_item_sprite.h"

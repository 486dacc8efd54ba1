#include "hom/play/item/hom_item_animation.h"

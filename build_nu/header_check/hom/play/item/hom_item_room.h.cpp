#include "hom/play/item/hom_item_room.h"

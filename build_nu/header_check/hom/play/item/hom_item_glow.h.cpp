#include "hom/play/item/hom_item_glow.h"

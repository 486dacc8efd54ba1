#include "hom/play/item/hom_item_scroll.h"

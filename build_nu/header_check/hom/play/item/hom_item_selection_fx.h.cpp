#include "hom/play/item/hom_item_selection_fx.h"

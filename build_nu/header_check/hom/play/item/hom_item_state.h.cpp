#include "hom/play/item/hom_item_state.h"

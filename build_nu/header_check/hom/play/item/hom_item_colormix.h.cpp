#include "hom/play/item/hom_item_colormix.h"

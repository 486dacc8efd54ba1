#include "hom/play/item/hom_item_clickzone.h"

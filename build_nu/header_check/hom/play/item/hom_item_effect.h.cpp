#include "hom/play/item/hom_item_effect.h"

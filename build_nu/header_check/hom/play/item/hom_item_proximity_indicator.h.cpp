#include "hom/play/item/hom_item_proximity_indicator.h"

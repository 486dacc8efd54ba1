#include "hom/play/item/hom_item_registry.h"

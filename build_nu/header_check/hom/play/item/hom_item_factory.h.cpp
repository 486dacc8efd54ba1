#include "hom/play/item/hom_item_factory.h"

#include "hom/play/item/hom_item_links.h"

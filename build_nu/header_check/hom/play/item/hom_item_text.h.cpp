#include "hom/play/item/hom_item_text.h"

#include "hom/play/item/hom_item_zoom.h"

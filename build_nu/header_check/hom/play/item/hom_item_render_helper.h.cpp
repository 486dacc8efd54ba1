#include "hom/play/item/hom_item_render_helper.h"

#include "hom/play/item/hom_item_widget.h"

#include "hom/play/item/hom_item_save_data.h"

#include "hom/play/item/hom_item_cutscene.h"

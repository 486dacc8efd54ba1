#include "hom/play/item/hom_item_eyes.h"

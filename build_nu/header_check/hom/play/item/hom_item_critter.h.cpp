#include "hom/play/item/hom_item_critter.h"

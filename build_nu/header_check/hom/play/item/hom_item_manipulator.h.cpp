#include "hom/play/item/hom_item_manipulator.h"

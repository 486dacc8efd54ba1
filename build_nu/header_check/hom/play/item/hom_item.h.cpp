#include "hom/play/item/hom_item.h"

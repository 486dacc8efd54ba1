#include "hom/play/item/hom_item_softbody.h"

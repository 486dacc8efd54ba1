#include "hom/play/item/hom_item_vfxentry.h"

#include "hom/play/item/hom_item_stream.h"

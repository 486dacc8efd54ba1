#include "hom/play/item/hom_item_book.h"

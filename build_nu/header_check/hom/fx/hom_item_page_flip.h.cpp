#include "hom/fx/hom_item_page_flip.h"

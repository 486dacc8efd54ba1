#include "hom/data/item_anim_tables.h"

#include "hom/data/item_list_data.h"

#include "hom/data/item_data.h"

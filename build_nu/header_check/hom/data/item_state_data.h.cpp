#include "hom/data/item_state_data.h"

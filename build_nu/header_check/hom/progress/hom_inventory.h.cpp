#include "hom/progress/hom_inventory.h"

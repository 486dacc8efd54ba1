#include "hom/fx/hom_item_transition.h"

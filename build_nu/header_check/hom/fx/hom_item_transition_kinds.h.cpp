#include "hom/fx/hom_item_transition_kinds.h"

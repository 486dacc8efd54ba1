#include "hom/state/hom_map_state.h"

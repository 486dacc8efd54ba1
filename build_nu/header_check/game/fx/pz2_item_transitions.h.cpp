#include "game/fx/pz2_item_transitions.h"

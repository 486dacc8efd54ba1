#include "hom/fx/hom_room_transition_kinds.h"

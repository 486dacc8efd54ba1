#include "hom/fx/hom_room_transition.h"

#include "game/fx/pz2_room_transitions.h"

#include "game/play/pz2_room.h"

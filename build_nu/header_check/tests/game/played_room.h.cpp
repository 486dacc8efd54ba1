#include "tests/game/played_room.h"

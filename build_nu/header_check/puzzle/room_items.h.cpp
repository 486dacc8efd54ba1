#include "puzzle/room_items.h"

#include "bench/raw_room.h"

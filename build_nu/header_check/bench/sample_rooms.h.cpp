#include "bench/sample_rooms.h"

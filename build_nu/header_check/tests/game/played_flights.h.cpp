#include "tests/game/played_flights.h"

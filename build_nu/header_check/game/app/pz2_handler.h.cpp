#include "game/app/pz2_handler.h"

#include "game/app/pz2_forced_end.h"

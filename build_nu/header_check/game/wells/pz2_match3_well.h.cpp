#include "game/wells/pz2_match3_well.h"

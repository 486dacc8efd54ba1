#include "game/wells/pz2_well_sfx.h"

#include "game/wells/pz2_well_blocks.h"

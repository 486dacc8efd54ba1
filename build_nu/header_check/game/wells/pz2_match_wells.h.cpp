#include "game/wells/pz2_match_wells.h"

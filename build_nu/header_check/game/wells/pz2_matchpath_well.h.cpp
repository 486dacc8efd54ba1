#include "game/wells/pz2_matchpath_well.h"

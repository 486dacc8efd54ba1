#include "hom/core/hom_game_rms.h"

#include "game/app/pz2_achievements.h"

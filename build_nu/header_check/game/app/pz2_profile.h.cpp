#include "game/app/pz2_profile.h"

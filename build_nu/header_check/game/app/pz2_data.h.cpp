#include "game/app/pz2_data.h"

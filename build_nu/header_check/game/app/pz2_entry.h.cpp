#include "game/app/pz2_entry.h"

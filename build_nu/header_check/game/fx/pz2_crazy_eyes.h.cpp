#include "game/fx/pz2_crazy_eyes.h"

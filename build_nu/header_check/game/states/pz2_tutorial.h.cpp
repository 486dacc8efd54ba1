#include "game/states/pz2_tutorial.h"

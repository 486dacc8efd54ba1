#include "anim/game_base.h"

#include "gameflow/game_link.h"

#include "gameflow/game_settings.h"

#include "app/game_script.h"

#include "app/game_script_hooks.h"

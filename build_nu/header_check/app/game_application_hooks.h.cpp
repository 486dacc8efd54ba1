#include "app/game_application_hooks.h"

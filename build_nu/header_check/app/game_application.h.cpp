#include "app/game_application.h"

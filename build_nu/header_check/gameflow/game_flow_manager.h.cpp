#include "gameflow/game_flow_manager.h"

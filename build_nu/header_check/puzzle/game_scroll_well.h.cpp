#include "puzzle/game_scroll_well.h"

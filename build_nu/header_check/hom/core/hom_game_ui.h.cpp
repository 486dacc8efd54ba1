#include "hom/core/hom_game_ui.h"

#include "hom/core/hom_game_settings.h"

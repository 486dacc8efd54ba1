#include "game/ui/pz2_ce_bonus_ui.h"

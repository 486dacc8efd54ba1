#include "game/ui/pz2_strategy_guide.h"

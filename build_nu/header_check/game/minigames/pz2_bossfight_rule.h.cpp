#include "game/minigames/pz2_bossfight_rule.h"

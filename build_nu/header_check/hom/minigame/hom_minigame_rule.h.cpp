#include "hom/minigame/hom_minigame_rule.h"

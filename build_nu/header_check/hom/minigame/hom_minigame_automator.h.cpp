#include "hom/minigame/hom_minigame_automator.h"

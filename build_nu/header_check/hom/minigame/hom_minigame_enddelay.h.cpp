#include "hom/minigame/hom_minigame_enddelay.h"

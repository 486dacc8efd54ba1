#include "hom/minigame/hom_minigame_base.h"

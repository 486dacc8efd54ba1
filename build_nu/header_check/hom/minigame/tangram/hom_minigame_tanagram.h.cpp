#include "hom/minigame/tangram/hom_minigame_tanagram.h"

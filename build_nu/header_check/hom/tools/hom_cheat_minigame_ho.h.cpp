#include "hom/tools/hom_cheat_minigame_ho.h"

#include "hom/minigame/ho/hom_minigame_ho_reverse.h"

#include "hom/minigame/ho/hom_minigame_ho_extgroups.h"

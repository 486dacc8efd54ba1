#include "hom/minigame/ho/hom_difficulty_set.h"

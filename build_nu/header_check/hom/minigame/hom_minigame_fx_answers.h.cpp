#include "hom/minigame/hom_minigame_fx_answers.h"

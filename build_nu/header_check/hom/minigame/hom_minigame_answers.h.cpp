#include "hom/minigame/hom_minigame_answers.h"

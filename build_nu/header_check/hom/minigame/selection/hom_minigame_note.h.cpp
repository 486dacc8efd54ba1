#include "hom/minigame/selection/hom_minigame_note.h"

#include "hom/minigame/selection/hom_minigame_musicnotes.h"

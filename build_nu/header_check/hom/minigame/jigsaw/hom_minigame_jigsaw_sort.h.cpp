#include "hom/minigame/jigsaw/hom_minigame_jigsaw_sort.h"

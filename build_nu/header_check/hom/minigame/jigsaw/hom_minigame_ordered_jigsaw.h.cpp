#include "hom/minigame/jigsaw/hom_minigame_ordered_jigsaw.h"

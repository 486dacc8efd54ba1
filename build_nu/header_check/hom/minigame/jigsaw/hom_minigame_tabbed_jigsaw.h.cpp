#include "hom/minigame/jigsaw/hom_minigame_tabbed_jigsaw.h"

#include "hom/minigame/collection/hom_minigame_col_grouppair.h"

#include "hom/minigame/collection/hom_minigame_col_memory.h"

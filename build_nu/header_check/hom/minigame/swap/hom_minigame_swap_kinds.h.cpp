#include "hom/minigame/swap/hom_minigame_swap_kinds.h"

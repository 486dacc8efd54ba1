#include "hom/minigame/swap/hom_minigame_swap_groups.h"

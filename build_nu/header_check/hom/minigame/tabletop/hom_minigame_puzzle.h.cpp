#include "hom/minigame/tabletop/hom_minigame_puzzle.h"

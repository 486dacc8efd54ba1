#include "hom/minigame/tabletop/hom_minigame_tripeaks.h"

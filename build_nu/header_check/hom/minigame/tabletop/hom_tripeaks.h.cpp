#include "hom/minigame/tabletop/hom_tripeaks.h"

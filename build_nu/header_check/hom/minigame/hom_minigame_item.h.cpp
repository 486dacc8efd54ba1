#include "hom/minigame/hom_minigame_item.h"

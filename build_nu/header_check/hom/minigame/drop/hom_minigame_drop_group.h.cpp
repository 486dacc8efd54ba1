#include "hom/minigame/drop/hom_minigame_drop_group.h"

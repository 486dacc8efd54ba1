#include "hom/minigame/hom_minigame_holder.h"

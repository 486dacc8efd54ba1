#include "hom/minigame/ui/hom_minigame_houi.h"

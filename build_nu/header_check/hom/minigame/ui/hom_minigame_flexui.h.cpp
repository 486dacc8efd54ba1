#include "hom/minigame/ui/hom_minigame_flexui.h"

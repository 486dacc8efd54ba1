#include "hom/minigame/ui/hom_minigame_genflexui.h"

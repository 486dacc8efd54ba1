#include "hom/minigame/ui/hom_minigame_genui.h"

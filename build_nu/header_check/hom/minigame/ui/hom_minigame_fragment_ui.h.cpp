#include "hom/minigame/ui/hom_minigame_fragment_ui.h"

#include "hom/minigame/hom_minigame_ui.h"

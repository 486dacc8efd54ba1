#include "hom/minigame/ui/hom_minigame_hosprite_ui.h"

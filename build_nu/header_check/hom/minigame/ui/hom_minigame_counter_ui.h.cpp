#include "hom/minigame/ui/hom_minigame_counter_ui.h"

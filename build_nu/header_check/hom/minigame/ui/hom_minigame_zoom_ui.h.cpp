#include "hom/minigame/ui/hom_minigame_zoom_ui.h"

#include "hom/minigame/ui/hom_flexui_homodules.h"

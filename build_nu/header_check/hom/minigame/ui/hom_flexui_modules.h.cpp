#include "hom/minigame/ui/hom_flexui_modules.h"

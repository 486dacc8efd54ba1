#include "hom/minigame/ui/hom_flexui_holist.h"

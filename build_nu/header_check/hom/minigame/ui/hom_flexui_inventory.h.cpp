#include "hom/minigame/ui/hom_flexui_inventory.h"

#include "hom/minigame/swap/hom_minigame_swaplinks_editor.h"

#include "hom/minigame/links/hom_minigame_drawbase.h"

#include "hom/minigame/links/hom_minigame_traceline.h"

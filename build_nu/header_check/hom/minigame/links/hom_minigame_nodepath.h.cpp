#include "hom/minigame/links/hom_minigame_nodepath.h"

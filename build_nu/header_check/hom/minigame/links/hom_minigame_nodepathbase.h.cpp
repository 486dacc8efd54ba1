#include "hom/minigame/links/hom_minigame_nodepathbase.h"

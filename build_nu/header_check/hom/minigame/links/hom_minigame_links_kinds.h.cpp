#include "hom/minigame/links/hom_minigame_links_kinds.h"

#include "hom/minigame/links/hom_minigame_inkblot.h"

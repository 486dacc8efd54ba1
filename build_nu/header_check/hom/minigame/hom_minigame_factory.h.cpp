#include "hom/minigame/hom_minigame_factory.h"

#include "hom/minigame/collection/hom_minigame_collection.h"

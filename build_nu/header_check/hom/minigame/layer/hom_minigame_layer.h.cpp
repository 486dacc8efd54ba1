#include "hom/minigame/layer/hom_minigame_layer.h"

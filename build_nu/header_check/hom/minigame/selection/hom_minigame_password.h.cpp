#include "hom/minigame/selection/hom_minigame_password.h"

#include "hom/data/minigame_data.h"

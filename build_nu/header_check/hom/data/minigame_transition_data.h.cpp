#include "hom/data/minigame_transition_data.h"

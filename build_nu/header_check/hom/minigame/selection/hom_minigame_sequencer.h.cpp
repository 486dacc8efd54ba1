#include "hom/minigame/selection/hom_minigame_sequencer.h"

#include "hom/minigame/hom_minigame_editor_makers.h"

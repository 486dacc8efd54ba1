#include "hom/minigame/hom_minigame_editor.h"

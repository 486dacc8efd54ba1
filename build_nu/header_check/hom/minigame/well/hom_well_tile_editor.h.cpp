#include "hom/minigame/well/hom_well_tile_editor.h"

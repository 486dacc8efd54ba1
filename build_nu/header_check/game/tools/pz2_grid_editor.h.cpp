#include "game/tools/pz2_grid_editor.h"

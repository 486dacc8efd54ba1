#include "hom/tools/hom_tangram_grid_editor.h"

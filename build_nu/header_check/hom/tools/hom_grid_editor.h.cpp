#include "hom/tools/hom_grid_editor.h"

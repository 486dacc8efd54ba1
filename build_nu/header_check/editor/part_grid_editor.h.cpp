#include "editor/part_grid_editor.h"

#include "editor/editor_brush.h"

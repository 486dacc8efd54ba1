#include "editor/color_picker_brush.h"

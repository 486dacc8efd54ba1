#include "editor/spline_brush.h"

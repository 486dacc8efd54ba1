#include "editor/brush_panels.h"

#include "editor/bg_element_brushes.h"

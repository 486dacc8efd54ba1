#include "hom/tools/hom_layout_brushes.h"

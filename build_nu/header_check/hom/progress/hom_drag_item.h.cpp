#include "hom/progress/hom_drag_item.h"

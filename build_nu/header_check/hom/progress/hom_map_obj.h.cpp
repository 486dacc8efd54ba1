#include "hom/progress/hom_map_obj.h"

#include "hom/progress/hom_hint_marker.h"

#include "hom/overlay/hom_overlay_draw.h"

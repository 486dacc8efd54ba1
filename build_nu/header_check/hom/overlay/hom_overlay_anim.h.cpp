#include "hom/overlay/hom_overlay_anim.h"

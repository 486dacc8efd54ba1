#include "hom/overlay/hom_overlay.h"

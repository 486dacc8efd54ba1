#include "hom/ui/hom_touch_scroll.h"

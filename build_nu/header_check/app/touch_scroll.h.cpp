#include "app/touch_scroll.h"

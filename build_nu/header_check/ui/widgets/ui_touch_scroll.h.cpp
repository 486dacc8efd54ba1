#include "ui/widgets/ui_touch_scroll.h"

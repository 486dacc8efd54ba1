#include "ui/widgets/vfx_scroll_data.h"

#include "tools/animgen/cursor_fx.h"

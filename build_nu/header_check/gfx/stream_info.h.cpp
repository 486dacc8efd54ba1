#include "gfx/stream_info.h"

#include "gfx/theora_stream.h"

#include "platform/gfx/cpu/pixel_store.h"

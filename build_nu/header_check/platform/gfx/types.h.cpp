#include "platform/gfx/types.h"

#include "platform/gfx/texture_loader.h"

#include "platform/gfx/image/codecs.h"

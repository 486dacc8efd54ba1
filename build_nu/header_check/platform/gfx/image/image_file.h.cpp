#include "platform/gfx/image/image_file.h"

#include "gfx/video_sound.h"

#include "audio/video_sound_output.h"

#include "platform/audio/null_sound_system.h"

#include "platform/audio/openal_sound_system.h"

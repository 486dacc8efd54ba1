#include "platform/audio/sound_system.h"

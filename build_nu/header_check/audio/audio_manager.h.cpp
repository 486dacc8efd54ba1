#include "audio/audio_manager.h"

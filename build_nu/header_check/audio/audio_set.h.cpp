#include "audio/audio_set.h"

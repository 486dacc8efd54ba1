#include "audio/audio_data.h"

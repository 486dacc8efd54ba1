#include "audio/bass_audio.h"

#include "engine/audio_subsystem.h"

#include "platform/audio/sound_writer.h"

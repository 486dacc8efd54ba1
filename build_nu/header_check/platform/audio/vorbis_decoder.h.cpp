#include "platform/audio/vorbis_decoder.h"

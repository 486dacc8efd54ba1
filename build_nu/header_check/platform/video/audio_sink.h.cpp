#include "platform/video/audio_sink.h"

#include "platform/audio/pcm.h"

#include "platform/audio/decoder.h"

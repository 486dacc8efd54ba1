#include "tests/common/loopback_audio.h"

#include "platform/gfx/recording_resources.h"

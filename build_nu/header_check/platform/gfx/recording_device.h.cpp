#include "platform/gfx/recording_device.h"

#include "platform/audio/al_device.h"

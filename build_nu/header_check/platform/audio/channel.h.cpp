#include "platform/audio/channel.h"

#include "platform/video/decoder.h"

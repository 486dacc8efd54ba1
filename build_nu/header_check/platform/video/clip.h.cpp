#include "platform/video/clip.h"

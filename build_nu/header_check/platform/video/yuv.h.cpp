#include "platform/video/yuv.h"

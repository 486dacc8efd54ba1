#include "platform/video/video_manager.h"

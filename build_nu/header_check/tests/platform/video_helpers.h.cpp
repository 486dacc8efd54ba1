#include "tests/platform/video_helpers.h"

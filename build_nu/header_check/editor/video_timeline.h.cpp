#include "editor/video_timeline.h"

#include "cutscene/video_vis.h"

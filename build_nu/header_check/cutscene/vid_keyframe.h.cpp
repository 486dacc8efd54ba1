#include "cutscene/vid_keyframe.h"

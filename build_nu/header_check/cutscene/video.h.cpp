#include "cutscene/video.h"

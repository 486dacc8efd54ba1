#include "hom/state/hom_video_wrapper.h"

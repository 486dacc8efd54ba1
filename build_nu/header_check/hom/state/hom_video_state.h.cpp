#include "hom/state/hom_video_state.h"

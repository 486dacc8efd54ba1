#include "platform/video/clip_state.h"

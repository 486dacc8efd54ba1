#include "tools/clipmaker/clip_encoder.h"

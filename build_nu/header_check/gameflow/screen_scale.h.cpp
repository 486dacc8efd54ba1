#include "gameflow/screen_scale.h"

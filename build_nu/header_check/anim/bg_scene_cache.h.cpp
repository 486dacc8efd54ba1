#include "anim/bg_scene_cache.h"

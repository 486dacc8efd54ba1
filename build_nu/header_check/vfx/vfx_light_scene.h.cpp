#include "vfx/vfx_light_scene.h"

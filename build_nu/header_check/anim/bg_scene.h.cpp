#include "anim/bg_scene.h"

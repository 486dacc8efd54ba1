#include "anim/bg_scene_editor.h"

#include "anim/bg_anim_elements.h"

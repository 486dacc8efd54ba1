#include "anim/vanim_instance.h"

#include "anim/vanim_data.h"

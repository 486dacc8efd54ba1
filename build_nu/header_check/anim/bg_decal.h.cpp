#include "anim/bg_decal.h"

#include "anim/content_scale.h"

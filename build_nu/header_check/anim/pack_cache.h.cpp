#include "anim/pack_cache.h"

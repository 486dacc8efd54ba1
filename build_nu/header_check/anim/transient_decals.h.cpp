#include "anim/transient_decals.h"

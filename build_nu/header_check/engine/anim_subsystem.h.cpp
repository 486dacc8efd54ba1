#include "engine/anim_subsystem.h"

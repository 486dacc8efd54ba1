#include "anim/unified_environment.h"

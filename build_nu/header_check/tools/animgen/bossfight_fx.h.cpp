#include "tools/animgen/bossfight_fx.h"

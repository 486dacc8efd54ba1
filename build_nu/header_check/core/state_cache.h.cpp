#include "core/state_cache.h"

#include "engine/engine_hooks.h"

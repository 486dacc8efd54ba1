#include "core/param_set.h"

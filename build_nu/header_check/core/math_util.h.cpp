#include "core/math_util.h"

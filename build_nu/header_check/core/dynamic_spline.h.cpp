#include "core/dynamic_spline.h"

#include "core/spline.h"

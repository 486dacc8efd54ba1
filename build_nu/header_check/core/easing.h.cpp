#include "core/easing.h"

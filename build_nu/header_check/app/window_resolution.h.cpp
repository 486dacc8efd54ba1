#include "app/window_resolution.h"

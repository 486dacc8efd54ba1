#include "tests/core/screen_metrics_guard.h"

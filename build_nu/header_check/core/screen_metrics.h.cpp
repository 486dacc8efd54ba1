#include "core/screen_metrics.h"

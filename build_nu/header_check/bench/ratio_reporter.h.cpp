#include "bench/ratio_reporter.h"

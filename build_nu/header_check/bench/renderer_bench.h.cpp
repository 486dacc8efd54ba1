#include "bench/renderer_bench.h"

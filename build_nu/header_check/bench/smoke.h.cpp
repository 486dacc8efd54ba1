#include "bench/smoke.h"

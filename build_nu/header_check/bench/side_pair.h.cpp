#include "bench/side_pair.h"

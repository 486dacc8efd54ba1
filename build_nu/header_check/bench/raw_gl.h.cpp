#include "bench/raw_gl.h"

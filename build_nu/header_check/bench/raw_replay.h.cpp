#include "bench/raw_replay.h"

#include "bench/program_run.h"

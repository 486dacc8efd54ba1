#include "tests/tools/run_tool.h"

#include "tests/common/temp_dir.h"

#include "tests/common/data_root.h"

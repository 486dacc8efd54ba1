#include "tests/common/le_bytes.h"

#include "tests/common/ends_within.h"

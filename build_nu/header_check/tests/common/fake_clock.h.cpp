#include "tests/common/fake_clock.h"

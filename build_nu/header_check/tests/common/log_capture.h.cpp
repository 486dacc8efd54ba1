#include "tests/common/log_capture.h"

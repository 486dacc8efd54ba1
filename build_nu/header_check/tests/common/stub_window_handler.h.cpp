#include "tests/common/stub_window_handler.h"

#include "tests/common/cursor_files.h"

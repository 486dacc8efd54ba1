#include "tests/common/quiet_log_file.h"

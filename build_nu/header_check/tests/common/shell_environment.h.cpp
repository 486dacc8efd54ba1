#include "tests/common/shell_environment.h"

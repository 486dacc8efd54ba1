#include "tests/common/wait.h"

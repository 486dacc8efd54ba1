#include "tests/common/bare_app.h"

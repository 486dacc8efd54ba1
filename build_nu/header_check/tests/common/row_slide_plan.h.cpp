#include "tests/common/row_slide_plan.h"

#include "core/logic_expr.h"

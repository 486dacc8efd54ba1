#include "core/line_rules.h"

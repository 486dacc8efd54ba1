#include "core/string_set.h"

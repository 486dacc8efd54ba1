#include "core/named_set.h"

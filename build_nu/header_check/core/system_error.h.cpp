#include "core/system_error.h"

#include "core/script_constants.h"

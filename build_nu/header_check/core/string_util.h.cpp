#include "core/string_util.h"

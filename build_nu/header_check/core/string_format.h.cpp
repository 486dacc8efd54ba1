#include "core/string_format.h"

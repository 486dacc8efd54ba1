#include "core/write_lua.h"

#include "puzzle/lua_records.h"

#include "res/lua_save.h"

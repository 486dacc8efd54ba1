#include "platform/lua/error.h"

#include "platform/lua/call.h"

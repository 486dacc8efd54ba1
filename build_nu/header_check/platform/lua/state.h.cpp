#include "platform/lua/state.h"

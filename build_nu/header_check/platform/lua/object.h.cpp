#include "platform/lua/object.h"

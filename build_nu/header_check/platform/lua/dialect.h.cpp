#include "platform/lua/dialect.h"

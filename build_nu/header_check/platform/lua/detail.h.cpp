#include "platform/lua/detail.h"

#include "platform/gfx/fault_injector.h"

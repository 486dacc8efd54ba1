#include "platform/input/virtual_keys.h"

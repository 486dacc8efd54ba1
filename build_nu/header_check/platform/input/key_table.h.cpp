#include "platform/input/key_table.h"

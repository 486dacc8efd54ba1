#include "platform/window/cursor.h"

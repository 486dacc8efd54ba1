#include "app/window_cursor.h"

#include "app/window_handler_native.h"

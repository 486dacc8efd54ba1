#include "app/window_handler_hooks.h"

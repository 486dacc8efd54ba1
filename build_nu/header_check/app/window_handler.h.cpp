#include "app/window_handler.h"

#include "platform/window/scripted_window.h"

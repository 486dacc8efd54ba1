#include "app/input_mouse.h"

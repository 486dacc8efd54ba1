#include "app/input_keyboard.h"

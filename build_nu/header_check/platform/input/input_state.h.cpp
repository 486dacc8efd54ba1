#include "platform/input/input_state.h"

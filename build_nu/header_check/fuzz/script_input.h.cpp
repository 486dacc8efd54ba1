#include "fuzz/script_input.h"

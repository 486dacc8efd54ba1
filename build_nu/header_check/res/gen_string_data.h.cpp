#include "res/gen_string_data.h"

#include "tests/anim/bytes_builder.h"

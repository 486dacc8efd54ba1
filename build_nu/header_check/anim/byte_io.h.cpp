#include "anim/byte_io.h"

#include "vfx/vfx_book.h"

#include "vfx/lightning.h"

#include "core/spare_blocks.h"

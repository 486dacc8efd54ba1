#include "core/strman.h"

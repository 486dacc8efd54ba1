#include "engine/front_end.h"

#include "core/counter.h"

#include "core/object_edge.h"

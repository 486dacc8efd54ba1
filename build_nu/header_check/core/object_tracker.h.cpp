#include "core/object_tracker.h"

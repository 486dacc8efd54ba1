#include "platform/path/astar.h"

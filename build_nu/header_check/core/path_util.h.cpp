#include "core/path_util.h"

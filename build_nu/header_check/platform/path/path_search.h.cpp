#include "platform/path/path_search.h"

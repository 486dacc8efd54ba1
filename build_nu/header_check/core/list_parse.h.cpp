#include "core/list_parse.h"

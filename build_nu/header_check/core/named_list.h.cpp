#include "core/named_list.h"

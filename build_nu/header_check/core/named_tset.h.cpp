#include "core/named_tset.h"

#include "core/hashed_name.h"

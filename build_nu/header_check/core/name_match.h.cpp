#include "core/name_match.h"

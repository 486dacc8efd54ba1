#include "core/swear.h"

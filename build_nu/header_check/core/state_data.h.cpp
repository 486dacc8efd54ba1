#include "core/state_data.h"

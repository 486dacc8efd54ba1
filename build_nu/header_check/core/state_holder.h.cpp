#include "core/state_holder.h"

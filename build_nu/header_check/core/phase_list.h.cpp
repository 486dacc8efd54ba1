#include "core/phase_list.h"

#include "core/tzk_thread.h"

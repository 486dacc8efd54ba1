#include "core/lang_manager.h"

#include "engine/ui_subsystem.h"

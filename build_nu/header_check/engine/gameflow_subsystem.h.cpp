#include "engine/gameflow_subsystem.h"

#include "engine/background_subsystem.h"

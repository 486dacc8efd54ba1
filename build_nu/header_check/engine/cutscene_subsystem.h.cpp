#include "engine/cutscene_subsystem.h"

#include "app/shell_subsystems.h"

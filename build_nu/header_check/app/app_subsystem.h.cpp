#include "app/app_subsystem.h"

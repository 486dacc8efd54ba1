#include "ui/ui_level_manager.h"

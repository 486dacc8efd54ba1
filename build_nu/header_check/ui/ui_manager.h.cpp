#include "ui/ui_manager.h"

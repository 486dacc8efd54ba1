#include "gameflow/ui_popup_manager.h"

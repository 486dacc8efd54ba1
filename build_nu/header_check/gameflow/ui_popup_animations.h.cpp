#include "gameflow/ui_popup_animations.h"

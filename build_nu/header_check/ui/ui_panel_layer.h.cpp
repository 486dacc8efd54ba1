#include "ui/ui_panel_layer.h"

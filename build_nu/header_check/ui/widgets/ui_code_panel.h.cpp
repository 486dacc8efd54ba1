#include "ui/widgets/ui_code_panel.h"

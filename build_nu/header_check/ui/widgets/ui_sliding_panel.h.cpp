#include "ui/widgets/ui_sliding_panel.h"

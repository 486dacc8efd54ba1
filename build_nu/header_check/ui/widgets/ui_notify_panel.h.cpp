#include "ui/widgets/ui_notify_panel.h"

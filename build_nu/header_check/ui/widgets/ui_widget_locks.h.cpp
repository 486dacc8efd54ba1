#include "ui/widgets/ui_widget_locks.h"

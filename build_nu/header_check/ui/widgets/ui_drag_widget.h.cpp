#include "ui/widgets/ui_drag_widget.h"

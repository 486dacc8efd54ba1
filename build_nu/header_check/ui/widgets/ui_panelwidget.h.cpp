#include "ui/widgets/ui_panelwidget.h"

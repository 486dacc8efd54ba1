#include "ui/widgets/ui_streamwidget.h"

#include "ui/widgets/ui_videowidget.h"

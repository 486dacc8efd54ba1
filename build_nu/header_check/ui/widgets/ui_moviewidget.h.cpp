#include "ui/widgets/ui_moviewidget.h"

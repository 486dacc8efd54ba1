#include "ui/ui_widget.h"

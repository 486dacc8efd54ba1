#include "ui/widgets/ui_checkbox.h"

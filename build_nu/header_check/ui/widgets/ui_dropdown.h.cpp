#include "ui/widgets/ui_dropdown.h"

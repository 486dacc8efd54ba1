#include "ui/widgets/ui_roller.h"

#include "ui/widgets/ui_dial.h"

#include "ui/widgets/ui_autoarrange.h"

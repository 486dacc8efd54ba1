#include "ui/widgets/ui_progress.h"

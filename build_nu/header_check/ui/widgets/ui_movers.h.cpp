#include "ui/widgets/ui_movers.h"

#include "ui/widgets/ui_calendar.h"

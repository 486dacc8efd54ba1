#include "ui/widgets/ui_banner.h"

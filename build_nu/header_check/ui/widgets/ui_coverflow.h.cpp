#include "ui/widgets/ui_coverflow.h"

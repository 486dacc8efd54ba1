#include "ui/ui_autoresize.h"

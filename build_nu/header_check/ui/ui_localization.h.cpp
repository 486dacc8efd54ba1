#include "ui/ui_localization.h"

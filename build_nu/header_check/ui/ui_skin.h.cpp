#include "ui/ui_skin.h"

#include "ui/ui_mover.h"

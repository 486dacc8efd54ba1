#include "anim/ui_bipedwidget.h"

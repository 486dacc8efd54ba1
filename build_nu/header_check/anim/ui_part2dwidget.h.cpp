#include "anim/ui_part2dwidget.h"

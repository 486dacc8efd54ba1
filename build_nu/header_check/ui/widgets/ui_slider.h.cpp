#include "ui/widgets/ui_slider.h"

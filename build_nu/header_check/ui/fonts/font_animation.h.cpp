#include "ui/fonts/font_animation.h"

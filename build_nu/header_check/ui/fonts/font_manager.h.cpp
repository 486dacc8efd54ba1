#include "ui/fonts/font_manager.h"

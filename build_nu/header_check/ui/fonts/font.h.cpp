#include "ui/fonts/font.h"

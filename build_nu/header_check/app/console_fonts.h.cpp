#include "app/console_fonts.h"

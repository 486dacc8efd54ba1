#include "app/debug_menu.h"

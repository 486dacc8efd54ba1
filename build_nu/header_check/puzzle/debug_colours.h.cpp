#include "puzzle/debug_colours.h"

#include "puzzle/board_math.h"

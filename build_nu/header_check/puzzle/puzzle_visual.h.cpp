#include "puzzle/puzzle_visual.h"

#include "puzzle/puzzle_kinds.h"

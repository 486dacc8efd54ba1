#include "puzzle/puzzle_object.h"

#include "puzzle/puzzle_volume.h"

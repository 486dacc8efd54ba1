#include "puzzle/table_tile.h"

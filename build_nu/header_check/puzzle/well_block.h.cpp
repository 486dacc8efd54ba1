#include "puzzle/well_block.h"

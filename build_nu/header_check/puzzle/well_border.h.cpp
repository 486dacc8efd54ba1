#include "puzzle/well_border.h"

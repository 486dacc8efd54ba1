#include "puzzle/well_sfx.h"

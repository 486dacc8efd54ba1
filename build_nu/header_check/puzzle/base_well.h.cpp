#include "puzzle/base_well.h"

#include "hom/data/design_table.h"

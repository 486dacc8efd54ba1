#include "hom/data/design_tables.h"

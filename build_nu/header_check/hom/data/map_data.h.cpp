#include "hom/data/map_data.h"

#include "hom/data/effect_data.h"

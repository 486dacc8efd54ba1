#include "hom/data/combination_data.h"

#include "hom/data/goal_data.h"

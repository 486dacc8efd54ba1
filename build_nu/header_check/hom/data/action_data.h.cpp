#include "hom/data/action_data.h"

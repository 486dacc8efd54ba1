#include "hom/data/hint_data.h"

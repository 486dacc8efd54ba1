#include "hom/data/prerequisite_data.h"

#include "hom/data/cross_reference.h"

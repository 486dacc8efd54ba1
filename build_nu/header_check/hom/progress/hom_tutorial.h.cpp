#include "hom/progress/hom_tutorial.h"

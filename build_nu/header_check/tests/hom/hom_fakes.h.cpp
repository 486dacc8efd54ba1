#include "tests/hom/hom_fakes.h"

#include "tests/hom/overlay_fakes.h"

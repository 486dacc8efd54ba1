#include "tests/hom/data_fake_world.h"

#include "tests/common/fake_fonts.h"

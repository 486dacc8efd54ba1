#include "tests/res/game_rms_test_util.h"

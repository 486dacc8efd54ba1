#include "tests/audio/fake_description.h"

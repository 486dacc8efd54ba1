#include "tests/dialog/dialog_fixture.h"

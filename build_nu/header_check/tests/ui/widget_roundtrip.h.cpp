#include "tests/ui/widget_roundtrip.h"

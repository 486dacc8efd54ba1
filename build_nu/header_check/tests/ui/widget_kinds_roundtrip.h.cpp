#include "tests/ui/widget_kinds_roundtrip.h"

#include "hom/fx/hom_cursor_fx.h"

#include "hom/progress/hom_active_hint.h"

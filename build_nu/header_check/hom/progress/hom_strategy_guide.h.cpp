#include "hom/progress/hom_strategy_guide.h"

#include "hom/progress/hom_cutscene_bars.h"

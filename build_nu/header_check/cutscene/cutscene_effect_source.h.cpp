#include "cutscene/cutscene_effect_source.h"

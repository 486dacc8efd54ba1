#include "cutscene/cutscene_timeline.h"

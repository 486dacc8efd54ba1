#include "cutscene/ui_cutscene.h"

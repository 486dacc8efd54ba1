#include "cutscene/cutscene_subtitle.h"

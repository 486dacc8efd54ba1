#include "cutscene/cutscene_storyboard.h"

#include "tools/animgen/study_fire.h"

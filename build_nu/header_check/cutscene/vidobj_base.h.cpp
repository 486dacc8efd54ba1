#include "cutscene/vidobj_base.h"

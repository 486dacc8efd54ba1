#include "cutscene/particle_cutscene.h"

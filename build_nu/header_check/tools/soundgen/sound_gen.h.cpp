#include "tools/soundgen/sound_gen.h"

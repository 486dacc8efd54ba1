#include "hom/data/sound_data.h"

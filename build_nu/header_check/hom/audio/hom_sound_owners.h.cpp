#include "hom/audio/hom_sound_owners.h"

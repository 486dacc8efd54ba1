#include "hom/audio/hom_audio.h"

#include "hom/audio/hom_audio_manager.h"

#include "hom/core/hom_audio_hooks.h"

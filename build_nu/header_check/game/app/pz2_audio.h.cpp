#include "game/app/pz2_audio.h"

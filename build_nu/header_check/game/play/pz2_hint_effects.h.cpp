#include "game/play/pz2_hint_effects.h"

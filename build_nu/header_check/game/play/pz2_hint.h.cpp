#include "game/play/pz2_hint.h"

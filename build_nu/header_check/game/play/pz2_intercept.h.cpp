#include "game/play/pz2_intercept.h"

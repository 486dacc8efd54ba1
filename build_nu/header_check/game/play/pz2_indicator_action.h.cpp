#include "game/play/pz2_indicator_action.h"

#include "game/play/pz2_actions.h"

#include "game/fx/pz2_popup_animations.h"

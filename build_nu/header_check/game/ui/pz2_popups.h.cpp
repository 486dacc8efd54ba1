#include "game/ui/pz2_popups.h"

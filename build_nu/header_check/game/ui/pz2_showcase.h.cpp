#include "game/ui/pz2_showcase.h"

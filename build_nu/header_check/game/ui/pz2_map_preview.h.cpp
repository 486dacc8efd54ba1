#include "game/ui/pz2_map_preview.h"

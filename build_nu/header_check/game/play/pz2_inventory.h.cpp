#include "game/play/pz2_inventory.h"

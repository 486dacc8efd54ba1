#include "game/states/pz2_boot_loader.h"

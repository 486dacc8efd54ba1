#include "game/fx/pz2_item_anims.h"

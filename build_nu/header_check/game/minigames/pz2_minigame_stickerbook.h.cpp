#include "game/minigames/pz2_minigame_stickerbook.h"

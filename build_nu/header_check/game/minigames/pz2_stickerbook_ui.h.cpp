#include "game/minigames/pz2_stickerbook_ui.h"

#include "game/minigames/pz2_minigame_chesslike.h"

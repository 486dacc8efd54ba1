#include "hom/play/room/hom_minigame_save_data.h"

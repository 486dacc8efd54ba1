#include "hom/minigame/hom_minigame_save_records.h"

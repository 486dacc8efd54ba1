#include "hom/minigame/tangram/hom_tanagram_layout.h"

#include "hom/minigame/ho/hom_ho_hint_info.h"

#include "hom/minigame/tangram/hom_tanagram_element_set.h"

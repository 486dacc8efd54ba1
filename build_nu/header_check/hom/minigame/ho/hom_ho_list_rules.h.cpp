#include "hom/minigame/ho/hom_ho_list_rules.h"

#include "hom/root/hom_achievement_block.h"

#include "hom/minigame/hom_cuberot_overlay_anim.h"

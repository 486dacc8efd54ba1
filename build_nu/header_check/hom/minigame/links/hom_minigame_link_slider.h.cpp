#include "hom/minigame/links/hom_minigame_link_slider.h"

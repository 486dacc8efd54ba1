#include "hom/minigame/slider/hom_minigame_slider.h"

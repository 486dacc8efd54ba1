#include "hom/tools/hom_screen_emulation.h"

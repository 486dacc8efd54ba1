#include "hom/fx/hom_tutorial_ui.h"

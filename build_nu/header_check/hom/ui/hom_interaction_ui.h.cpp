#include "hom/ui/hom_interaction_ui.h"

#include "hom/state/hom_cutscene_state.h"

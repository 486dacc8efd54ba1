#include "hom/state/hom_ce_cutscene_state.h"

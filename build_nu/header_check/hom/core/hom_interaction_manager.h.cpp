#include "hom/core/hom_interaction_manager.h"

#include "hom/progress/hom_checkpoint_manager.h"

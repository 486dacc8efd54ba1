#include "hom/progress/hom_checkpoint_hooks.h"

#include "hom/play/action/hom_checkpoint_hint.h"

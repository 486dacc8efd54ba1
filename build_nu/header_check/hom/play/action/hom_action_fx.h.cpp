#include "hom/play/action/hom_action_fx.h"

#include "hom/play/action/hom_action_genfx.h"

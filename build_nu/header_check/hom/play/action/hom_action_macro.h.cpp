#include "hom/play/action/hom_action_macro.h"

#include "hom/play/action/hom_action_logic.h"

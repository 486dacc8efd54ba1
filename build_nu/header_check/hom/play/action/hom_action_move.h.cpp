#include "hom/play/action/hom_action_move.h"

#include "hom/play/action/hom_action_control.h"

#include "hom/play/action/hom_action_trigger.h"

#include "hom/play/action/hom_action_hint.h"

#include "hom/play/action/hom_action_overlay.h"

#include "hom/play/action/hom_action_complexlogic.h"

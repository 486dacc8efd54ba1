#include "hom/play/action/hom_action.h"

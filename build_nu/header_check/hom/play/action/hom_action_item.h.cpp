#include "hom/play/action/hom_action_item.h"

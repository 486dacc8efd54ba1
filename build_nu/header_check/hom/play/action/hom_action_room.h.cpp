#include "hom/play/action/hom_action_room.h"

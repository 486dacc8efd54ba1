#include "hom/core/hom_room_hooks.h"

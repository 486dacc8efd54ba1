#include "hom/fx/hom_room_fx_kinds.h"

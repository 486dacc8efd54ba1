#include "hom/fx/hom_room_water.h"

#include "hom/play/room/hom_room_fx.h"

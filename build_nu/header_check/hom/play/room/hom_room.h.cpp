#include "hom/play/room/hom_room.h"

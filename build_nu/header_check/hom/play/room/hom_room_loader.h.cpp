#include "hom/play/room/hom_room_loader.h"

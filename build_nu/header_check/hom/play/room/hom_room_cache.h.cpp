#include "hom/play/room/hom_room_cache.h"

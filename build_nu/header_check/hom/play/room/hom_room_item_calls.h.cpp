#include "hom/play/room/hom_room_item_calls.h"

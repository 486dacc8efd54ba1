#include "hom/play/room/hom_room_calls.h"

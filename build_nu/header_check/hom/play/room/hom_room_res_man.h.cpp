#include "hom/play/room/hom_room_res_man.h"

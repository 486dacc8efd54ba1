#include "hom/play/room/hom_room_save_data.h"

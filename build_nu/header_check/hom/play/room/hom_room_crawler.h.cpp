#include "hom/play/room/hom_room_crawler.h"

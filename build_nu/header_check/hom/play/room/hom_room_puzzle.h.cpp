#include "hom/play/room/hom_room_puzzle.h"

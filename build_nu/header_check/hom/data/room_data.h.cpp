#include "hom/data/room_data.h"

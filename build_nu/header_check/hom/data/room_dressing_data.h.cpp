#include "hom/data/room_dressing_data.h"

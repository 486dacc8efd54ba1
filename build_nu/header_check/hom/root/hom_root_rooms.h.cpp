#include "hom/root/hom_root_rooms.h"

#include "hom/ui/hom_room_frame.h"

#include "hom/fx/hom_room_transition_inkblot.h"

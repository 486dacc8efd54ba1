#include "hom/play/room/hom_anim_sync_set.h"

#include "hom/play/room/hom_ambient_sfx.h"

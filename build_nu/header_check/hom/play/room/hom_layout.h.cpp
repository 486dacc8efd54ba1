#include "hom/play/room/hom_layout.h"

#include "hom/fx/hom_teleport_hint.h"

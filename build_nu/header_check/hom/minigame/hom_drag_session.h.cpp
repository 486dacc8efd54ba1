#include "hom/minigame/hom_drag_session.h"

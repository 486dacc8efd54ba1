#include "game/ui/pz2_focus_lost_popup.h"

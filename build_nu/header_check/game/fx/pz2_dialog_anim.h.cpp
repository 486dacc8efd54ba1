#include "game/fx/pz2_dialog_anim.h"

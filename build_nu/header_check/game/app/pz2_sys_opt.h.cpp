#include "game/app/pz2_sys_opt.h"

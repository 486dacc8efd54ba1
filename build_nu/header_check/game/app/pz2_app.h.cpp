#include "game/app/pz2_app.h"

#include "ui/sprite_set.h"

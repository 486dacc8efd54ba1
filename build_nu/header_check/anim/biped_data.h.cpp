#include "anim/biped_data.h"

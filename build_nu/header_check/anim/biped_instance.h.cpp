#include "anim/biped_instance.h"

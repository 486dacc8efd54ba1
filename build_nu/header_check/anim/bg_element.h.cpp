#include "anim/bg_element.h"

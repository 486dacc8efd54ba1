#include "res/resman.h"

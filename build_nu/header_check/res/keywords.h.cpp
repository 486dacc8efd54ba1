#include "res/keywords.h"

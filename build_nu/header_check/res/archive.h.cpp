#include "res/archive.h"

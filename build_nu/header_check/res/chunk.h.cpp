#include "res/chunk.h"

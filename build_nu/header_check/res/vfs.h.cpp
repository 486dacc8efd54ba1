#include "res/vfs.h"

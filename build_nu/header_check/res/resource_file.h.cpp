#include "res/resource_file.h"

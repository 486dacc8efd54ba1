#include "tools/imagegen/picture.h"

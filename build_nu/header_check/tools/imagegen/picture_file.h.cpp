#include "tools/imagegen/picture_file.h"

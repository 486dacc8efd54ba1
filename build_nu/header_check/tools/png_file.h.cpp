#include "tools/png_file.h"

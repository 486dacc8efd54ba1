#include "base/file_io.h"

#include "core/data_files.h"

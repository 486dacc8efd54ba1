#include "res/data_files_vfs.h"

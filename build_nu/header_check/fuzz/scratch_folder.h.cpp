#include "fuzz/scratch_folder.h"

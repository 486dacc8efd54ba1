#include "core/file_list.h"

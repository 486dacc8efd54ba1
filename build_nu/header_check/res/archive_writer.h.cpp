#include "res/archive_writer.h"

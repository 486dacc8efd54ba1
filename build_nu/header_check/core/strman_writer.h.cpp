#include "core/strman_writer.h"

#include "core/timeanddate.h"

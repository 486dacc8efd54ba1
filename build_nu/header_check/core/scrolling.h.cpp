#include "core/scrolling.h"
